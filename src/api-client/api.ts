// The operations of the typed cloud client that the page calls. Each builds
// one request and answers the HTTP response; a missing required argument
// rejects with RequiredError before anything is sent. Only an operation's
// own `authorization` argument authorises it.
import type { AxiosResponse, RawAxiosRequestConfig } from "axios";
import { BaseAPI } from "./base";
import { buildRequestArgs, createRequestFunction, type OperationRequest } from "./common";
import type {
  ApisV1SchemasInventorySchemasInventoryResponse,
  DashboardAnalyticsResponse,
  InventoryCreateRequest,
  InventoryEditRequest,
  RequestStatus,
  SKUSchema,
  SendOtpRequest,
  ServiceRequestResponse,
  Unit,
  UserExistsResponse,
} from "./models";

type Authorization = string | null;

abstract class OperationsApi extends BaseAPI {
  protected async send<T>(
    request: OperationRequest,
    options?: RawAxiosRequestConfig,
  ): Promise<AxiosResponse<T>> {
    const args = buildRequestArgs(request, this.configuration, options);
    return createRequestFunction(
      args,
      this.axios,
      this.basePath,
      this.configuration,
    )<T>(this.axios, this.basePath);
  }
}

export class UsersApi extends OperationsApi {
  checkUserExistsApiV1UsersExistsGet(identifier: string, options?: RawAxiosRequestConfig) {
    return this.send<UserExistsResponse>(
      {
        operation: "checkUserExistsApiV1UsersExistsGet",
        method: "GET",
        path: "/api/v1/users/exists",
        required: { identifier },
        query: { identifier },
      },
      options,
    );
  }

  sendOtpApiV1UsersSendOtpPost(sendOtpRequest: SendOtpRequest, options?: RawAxiosRequestConfig) {
    return this.send<unknown>(
      {
        operation: "sendOtpApiV1UsersSendOtpPost",
        method: "POST",
        path: "/api/v1/users/send-otp",
        required: { sendOtpRequest },
        body: { value: sendOtpRequest },
      },
      options,
    );
  }
}

export class DashboardAnalyticsApi extends OperationsApi {
  getDashboardAnalyticsApiV1DashboardAnalyticsGet(
    start: string | Date,
    end: string | Date,
    includeOngoingOrders?: boolean,
    includeNotifications?: boolean,
    recentPaidMinutes?: number,
    granularity?: string,
    limitTopItems?: number,
    includeExtended?: boolean,
    authorization?: Authorization,
    options?: RawAxiosRequestConfig,
  ) {
    return this.send<DashboardAnalyticsResponse>(
      {
        operation: "getDashboardAnalyticsApiV1DashboardAnalyticsGet",
        method: "GET",
        path: "/api/v1/dashboard/analytics",
        required: { start, end },
        query: {
          start,
          end,
          include_ongoing_orders: includeOngoingOrders,
          include_notifications: includeNotifications,
          recent_paid_minutes: recentPaidMinutes,
          granularity,
          limit_top_items: limitTopItems,
          include_extended: includeExtended,
        },
        authorization,
      },
      options,
    );
  }
}

export class ServiceRequestsApi extends OperationsApi {
  listServiceRequestsByStatusApiV1ServiceRequestsStatusStatusGet(
    status: RequestStatus,
    authorization?: Authorization,
    options?: RawAxiosRequestConfig,
  ) {
    return this.send<ServiceRequestResponse[]>(
      {
        operation: "listServiceRequestsByStatusApiV1ServiceRequestsStatusStatusGet",
        method: "GET",
        path: "/api/v1/service-requests/status/{status}",
        required: { status },
        pathParams: { status },
        authorization,
      },
      options,
    );
  }
}

export class InventoryItemsApi extends OperationsApi {
  listItemsApiV1InventoryItemsGet(authorization?: Authorization, options?: RawAxiosRequestConfig) {
    return this.send<ApisV1SchemasInventorySchemasInventoryResponse[]>(
      {
        operation: "listItemsApiV1InventoryItemsGet",
        method: "GET",
        path: "/api/v1/inventory/items/",
        authorization,
      },
      options,
    );
  }

  createItemApiV1InventoryItemsPost(
    inventoryCreateRequest: InventoryCreateRequest,
    authorization?: Authorization,
    options?: RawAxiosRequestConfig,
  ) {
    return this.send<ApisV1SchemasInventorySchemasInventoryResponse>(
      {
        operation: "createItemApiV1InventoryItemsPost",
        method: "POST",
        path: "/api/v1/inventory/items/",
        required: { inventoryCreateRequest },
        body: { value: inventoryCreateRequest },
        authorization,
      },
      options,
    );
  }

  editItemApiV1InventoryItemsItemIdPut(
    itemId: number,
    inventoryEditRequest: InventoryEditRequest,
    authorization?: Authorization,
    options?: RawAxiosRequestConfig,
  ) {
    return this.send<ApisV1SchemasInventorySchemasInventoryResponse>(
      {
        operation: "editItemApiV1InventoryItemsItemIdPut",
        method: "PUT",
        path: "/api/v1/inventory/items/{item_id}",
        required: { itemId, inventoryEditRequest },
        pathParams: { item_id: itemId },
        body: { value: inventoryEditRequest },
        authorization,
      },
      options,
    );
  }

  deleteItemApiV1InventoryItemsItemIdDelete(
    itemId: number,
    authorization?: Authorization,
    options?: RawAxiosRequestConfig,
  ) {
    return this.send<void>(
      {
        operation: "deleteItemApiV1InventoryItemsItemIdDelete",
        method: "DELETE",
        path: "/api/v1/inventory/items/{item_id}",
        required: { itemId },
        pathParams: { item_id: itemId },
        authorization,
      },
      options,
    );
  }
}

export class InventorySKUsApi extends OperationsApi {
  listSkusApiV1InventorySkusGet(
    query?: string,
    category?: string,
    unit?: Unit,
    authorization?: Authorization,
    options?: RawAxiosRequestConfig,
  ) {
    return this.send<SKUSchema[]>(
      {
        operation: "listSkusApiV1InventorySkusGet",
        method: "GET",
        path: "/api/v1/inventory/skus/",
        query: { query, category, unit },
        authorization,
      },
      options,
    );
  }

  autocompleteSkuApiV1InventorySkusAutocompleteGet(
    pattern: string,
    authorization?: Authorization,
    options?: RawAxiosRequestConfig,
  ) {
    return this.send<SKUSchema[]>(
      {
        operation: "autocompleteSkuApiV1InventorySkusAutocompleteGet",
        method: "GET",
        path: "/api/v1/inventory/skus/autocomplete",
        required: { pattern },
        query: { pattern },
        authorization,
      },
      options,
    );
  }
}
